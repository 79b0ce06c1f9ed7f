title: Add a bookmark
<h1>Add a bookmark</h1>
<p>Bookmarks are stored by a web site for each learner. This local copy of the site cannot store them; write the address of the page into your notebook instead.</p>
<p><a href="bookmarks.php">Pages that come with the program</a></p>
