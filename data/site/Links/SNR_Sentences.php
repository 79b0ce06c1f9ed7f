title: Sentences
<h1>Sentences with <span class="the-word">a word</span></h1>
<p>Saying a word inside a sentence is the real test: the sounds around it change how it is linked and stressed.</p>
<p>No example sentences are stored in this local copy. Write three short sentences of your own with the word, type them on the Transcript page to see how the words link, and record yourself saying them.</p>
<p><a class="say-word" href="cmd.php?snr_cmd/play_word/">Hear the word</a></p>
<script src="site.js"></script>
