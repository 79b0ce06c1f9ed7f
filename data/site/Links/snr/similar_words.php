title: Similar words
<h1>Similar words: <span class="the-word">a sound</span></h1>
<p>Pairs of words that differ in one sound ("ship" and "sheep") train the ear. Click a word in the list of the sound, then listen to the similar words the program finds for it, and say which one you hear.</p>
<p><a href="cmd.php?snr_cmd/play_word/ship/">ship</a> &middot; <a href="cmd.php?snr_cmd/play_word/sheep/">sheep</a> &middot; <a href="cmd.php?snr_cmd/play_word/full/">full</a> &middot; <a href="cmd.php?snr_cmd/play_word/fool/">fool</a> &middot; <a href="cmd.php?snr_cmd/play_word/bad/">bad</a> &middot; <a href="cmd.php?snr_cmd/play_word/bed/">bed</a></p>
<script src="../site.js"></script>
