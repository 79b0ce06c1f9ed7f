title: Welcome to Sonorith
<h1>Welcome to Sonorith</h1>
<p>Sonorith trains your ear and your mouth for the sounds of American English: 21 vowel sounds and 24 consonant sounds, the letters that spell them, and the spelling rules around them.</p>
<p>Log in with your name, choose an exercise and a word list, and press "Log In". Beginner holds 500 common words, Intermediate 1,000 and Advanced 4,000 and more.</p>
<p>This page comes with the program; it needs no Internet connection.</p>
