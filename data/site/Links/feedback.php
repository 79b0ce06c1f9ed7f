title: Thank you for using Sonorith
<h1>Thank you for using Sonorith</h1>
<p>Which sound was hardest today? Note it in your notebook, and start with it next time.</p>
<p>This local site cannot receive messages. If you learn with a teacher, tell your teacher what helped and what did not.</p>
