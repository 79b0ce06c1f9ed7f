title: Word recording
<h1>Recording of <span class="the-word">a word</span></h1>
<p>This local site holds recordings of the words of the shipped word lists only. When a word has none, the program reads it with its text-to-speech voice instead.</p>
<script src="site.js"></script>
