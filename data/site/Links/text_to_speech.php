title: Text to speech
<h1>Text to speech</h1>
<p>Type or paste English text on the Transcript page and let the program read it aloud: each word is highlighted while it is spoken. Speech comes from the espeak-ng voice installed with the program.</p>
