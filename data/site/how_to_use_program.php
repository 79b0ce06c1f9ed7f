title: How to use Sonorith
<h1>How to use Sonorith</h1>
<h2>1. Listen to a sound</h2>
<p>On the Vowels or Consonants page, click a sound. You hear its model sound and see the words that carry it. Letters in square brackets spell the sound; letters in round brackets spell it in an unusual way; letters in braces are silent.</p>
<h2>2. Say the words</h2>
<p>Click a word to hear it, say it after the recording, and record yourself with F2 (F3 stops, F4 plays back). Let the program play a whole list with Auto Play.</p>
<h2>3. Learn the spelling rules</h2>
<p>The Rules page lists words by silent letters, double consonants, vowel pairs and the endings -ED and -S.</p>
<h2>4. Keep what you learn</h2>
<p>Add hard words to your learning list; the program brings them back for review after 1, 2, 5, 15, 30 and 60 days.</p>
