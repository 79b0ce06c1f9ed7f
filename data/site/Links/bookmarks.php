title: Bookmarks
<h1>Bookmarks</h1>
<p>Bookmarks of web pages are kept by a web site for each learner; this local copy of the site keeps none.</p>
<p>Useful pages that come with the program:</p>
<ul>
<li><a href="../how_to_use_program.php">How to use the program</a></li>
<li><a href="../how_to_learn_American_pronunciation.php">How to learn American pronunciation</a></li>
<li><a href="DailyLesson.php?day=1">Daily lessons</a></li>
<li><a href="snr_commands.php">Command links</a></li>
</ul>
