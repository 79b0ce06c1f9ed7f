title: Sonorith community
<h1>Sonorith community</h1>
<p>Learners and teachers who use Sonorith share their lists, their questions and their progress here.</p>
<ul>
<li><a href="../snr/lessons/conversational_english.php">Conversational English</a></li>
<li><a href="../Links/SNR_Sentences.php">Sentences of other learners</a></li>
<li><a href="word_of_the_day.php">The word of the day</a></li>
</ul>
