title: Text to speech
<h1>Text to speech</h1>
<p>Sonorith speaks with the espeak-ng voices. When Sonorith says that the text to speech engine is not found, install them with your system's package manager, for example in a terminal:</p>
<pre>sudo apt-get install espeak-ng</pre>
<p>Then start Sonorith again.</p>
