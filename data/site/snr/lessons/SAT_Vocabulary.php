title: SAT vocabulary
<h1>SAT vocabulary</h1>
<p>Click a word to hear it. The stressed syllable is in capitals; the others are short and light.</p><ul>
<li><a class="word" href="cmd.php?snr_cmd/play_word/abundant/">abundant</a> &mdash; a-BUN-dant</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/benevolent/">benevolent</a> &mdash; be-NEV-o-lent</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/candid/">candid</a> &mdash; CAN-did</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/diligent/">diligent</a> &mdash; DIL-i-gent</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/eloquent/">eloquent</a> &mdash; EL-o-quent</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/frugal/">frugal</a> &mdash; FRU-gal</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/gregarious/">gregarious</a> &mdash; gre-GAR-i-ous</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/meticulous/">meticulous</a> &mdash; me-TIC-u-lous</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/novice/">novice</a> &mdash; NOV-ice</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/prudent/">prudent</a> &mdash; PRU-dent</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/resilient/">resilient</a> &mdash; re-SIL-ient</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/tenacious/">tenacious</a> &mdash; te-NA-cious; the ci says sh</li>
</ul>
