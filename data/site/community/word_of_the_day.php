title: Word of the day
<h1>Word of the day</h1>
<p><a class="word" href="cmd.php?snr_cmd/play_word/comfortable/">comfortable</a> &mdash; COMF-ta-ble: three syllables, not four; the middle "or" is hardly heard.</p>
<p>Say it after the recording, then record yourself with F2 and compare.</p>
