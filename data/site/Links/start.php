title: Start here
<h1>Where to start</h1>
<ol>
<li>Pick a vowel on the <a href="cmd.php?snr_cmd/vowels_page">Vowels page</a> and listen to the model sound.</li>
<li>Click the words of its list, one at a time, and say each after the model.</li>
<li>Record yourself (F2 records, F3 stops, F4 plays back) and compare.</li>
<li>Go on with the <a href="cmd.php?snr_cmd/consonants_page">Consonants page</a> and the spelling rules on the <a href="cmd.php?snr_cmd/rules_page">Rules page</a>.</li>
</ol>
<p>Try a first sound now: <a href="cmd.php?snr_cmd/list_words/long_a_sound/group_words/">the long A sound</a>, or <a href="DailyLesson.php?day=1">lesson 1</a>.</p>
<p>All <a href="snr_commands.php">command links</a> of this site.</p>
