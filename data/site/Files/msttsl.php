title: Text to speech
<h1>Text to speech</h1>
<p>Sonorith speaks with the espeak-ng voice that is installed with the program. Nothing needs to be downloaded.</p>
