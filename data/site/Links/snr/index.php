title: Word page
<h1><span class="the-word">A word</span></h1>
<p><a class="say-word" href="cmd.php?snr_cmd/play_word/">Hear it</a></p>
<p>Say the word after the recording, record yourself, and compare the two waveforms part by part. The word lists of the program mark the letters of each sound: letters in square brackets spell the sound you chose, letters in braces are silent.</p>
<p><a href="../snr_commands.php">What else these pages can do</a></p>
<script src="../site.js"></script>
