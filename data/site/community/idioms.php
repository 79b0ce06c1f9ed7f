title: Idioms
<h1>Idioms</h1>
<p>Everyday idioms, with the word that carries the stress in capitals. Click a word to hear it.</p><ul>
<li>a piece of CAKE &mdash; something very easy; <a class="word" href="cmd.php?snr_cmd/play_word/cake/">cake</a></li>
<li>break the ICE &mdash; start a conversation; <a class="word" href="cmd.php?snr_cmd/play_word/ice/">ice</a></li>
<li>under the WEATHER &mdash; a little ill; <a class="word" href="cmd.php?snr_cmd/play_word/weather/">weather</a></li>
<li>hit the BOOKS &mdash; study hard; <a class="word" href="cmd.php?snr_cmd/play_word/books/">books</a></li>
<li>call it a DAY &mdash; stop working for today; <a class="word" href="cmd.php?snr_cmd/play_word/day/">day</a></li>
</ul>
