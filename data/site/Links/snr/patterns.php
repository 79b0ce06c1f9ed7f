title: Spelling patterns
<h1>Spelling patterns of <span class="the-word">a sound</span></h1>
<p>A sound can be spelt in several ways. <a class="list-word" href="cmd.php?snr_cmd/vowels_page">List the words of this sound grouped by spelling</a>, then step through the groups with the arrows above the list: each group shares one spelling.</p>
<p>Words in round brackets use a spelling that rarely makes this sound: learn them one by one.</p>
<script src="../site.js"></script>
