title: Phonetics
<h1><span class="the-word">A word</span> in phonetic symbols</h1>
<p>The phonetic information panel of the program shows the word in IPA or APA symbols; click a symbol to hear its sound.</p>
<p><a class="say-word" href="cmd.php?snr_cmd/play_word/">Hear the word</a></p>
<script src="site.js"></script>
