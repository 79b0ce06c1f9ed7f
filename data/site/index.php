title: Sonorith
<h1>Sonorith</h1>
<h2>Lessons</h2>
<ul>
<li><a href="how_to_learn_American_pronunciation.php">How to learn American pronunciation</a></li>
<li><a href="how_to_teach_phonics_to_children.php">How to teach phonics to children</a></li>
<li><a href="snr/lessons/conversational_english.php">Conversational English</a></li>
</ul>
<h2>Vocabulary</h2>
<ul>
<li><a href="snr/lessons/GRE_Vocabulary.php">GRE vocabulary</a></li>
<li><a href="snr/lessons/SAT_Vocabulary.php">SAT vocabulary</a></li>
<li><a href="snr/lessons/VOA_Vocabulary.php">VOA vocabulary</a></li>
</ul>
<h2>Sentences</h2>
<ul>
<li><a href="Links/SNR_Sentences.php">Sentences with a word</a></li>
<li><a href="Links/submit_sentence.php">Your own sentences</a></li>
</ul>
<p><a href="help_index.php">Help</a></p>
