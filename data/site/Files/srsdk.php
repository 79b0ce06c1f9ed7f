title: Speech recognition
<h1>Speech recognition</h1>
<p>Sonorith recognises speech with pocketsphinx, which is installed with the program. Nothing needs to be downloaded.</p>
