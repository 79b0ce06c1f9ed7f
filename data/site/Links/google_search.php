title: Search
<h1>Search: <span class="the-word"></span></h1>
<p><a class="say-word" href="cmd.php?snr_cmd/play_word/">Hear the word</a></p>
<p>This local copy of the site cannot search the web. The Find page of the program searches all recorded words by pattern: "*ough*.wav" finds every word with "ough".</p>
<script src="site.js"></script>
