title: Help
<h1>Help</h1>
<ul>
<li><a href="../how_to_use_program.php">How to use the program</a></li>
<li><a href="../how_to_learn_American_pronunciation.php">How to learn American pronunciation</a></li>
<li><a href="../how_to_teach_phonics_to_children.php">How to teach phonics to children</a></li>
<li><a href="snr_commands.php">Command links</a></li>
</ul>
<h2>Keys</h2>
<p>F1 shows or hides the help window; F2 records, F3 stops, F4 plays your recording back.</p>
