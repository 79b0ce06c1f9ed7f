title: Speech recognition
<h1>Speech recognition</h1>
<p>Sonorith recognises speech with pocketsphinx and its US English model. When Sonorith says that the speech recognition engine is not found, install them with your system's package manager, for example in a terminal:</p>
<pre>sudo apt-get install pocketsphinx-en-us</pre>
<p>Then start Sonorith again and click the Speech Recognition button.</p>
