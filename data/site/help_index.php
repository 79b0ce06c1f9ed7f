title: Help
<h1>Help</h1>
<p><a href="how_to_use_program.php">How to use the program</a> &middot; <a href="how_to_learn_American_pronunciation.php">How to learn American pronunciation</a> &middot; <a href="Links/snr_commands.php">Command links</a></p>
