title: VOA vocabulary
<h1>VOA vocabulary</h1>
<p>Words heard in every news report. Click a word to hear it; the stressed syllable is in capitals.</p><ul>
<li><a class="word" href="cmd.php?snr_cmd/play_word/agriculture/">agriculture</a> &mdash; AG-ri-cul-ture</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/election/">election</a> &mdash; e-LEC-tion</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/government/">government</a> &mdash; GOV-ern-ment</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/population/">population</a> &mdash; pop-u-LA-tion</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/economy/">economy</a> &mdash; e-CON-o-my</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/energy/">energy</a> &mdash; EN-er-gy</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/environment/">environment</a> &mdash; en-VI-ron-ment</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/medicine/">medicine</a> &mdash; MED-i-cine</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/technology/">technology</a> &mdash; tech-NOL-o-gy</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/science/">science</a> &mdash; SCI-ence</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/weather/">weather</a> &mdash; WEATH-er; the ea says the short e of bed</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/health/">health</a> &mdash; HEALTH; the ea says the short e of bed</li>
</ul>
