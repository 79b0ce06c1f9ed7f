title: GRE vocabulary
<h1>GRE vocabulary</h1>
<p>Long words are mostly won or lost on their stress. Click a word to hear it, then say it with the stressed part (in capitals) louder, longer and higher than the rest.</p><ul>
<li><a class="word" href="cmd.php?snr_cmd/play_word/abate/">abate</a> &mdash; a-BATE</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/aberrant/">aberrant</a> &mdash; AB-er-rant</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/candor/">candor</a> &mdash; CAN-dor</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/laconic/">laconic</a> &mdash; la-CON-ic</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/obdurate/">obdurate</a> &mdash; OB-du-rate</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/prodigal/">prodigal</a> &mdash; PROD-i-gal</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/venerate/">venerate</a> &mdash; VEN-er-ate</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/enervate/">enervate</a> &mdash; EN-er-vate</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/equivocate/">equivocate</a> &mdash; e-QUIV-o-cate</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/garrulous/">garrulous</a> &mdash; GAR-ru-lous</li>
<li><a class="word" href="cmd.php?snr_cmd/play_word/zealot/">zealot</a> &mdash; ZEAL-ot; the ea says the short e of bed, not the long e of zeal</li>
</ul>
<p>The unstressed parts shrink to the schwa, the short "uh" of <em>ago</em>: in <em>venerate</em> only the first syllable keeps its full vowel.</p>
