title: How to teach phonics to children
<h1>How to teach phonics to children</h1>
<p>Start with the short vowels and a few consonants, in words of three letters (cat, pig, sun). Let the child hear the sound, say it, and find its letters in the word; the marked letters of the word lists show which letters make the sound.</p>
<p>Then add the long vowels with a silent "e" (cake, kite), the common vowel pairs (rain, boat), and the digraphs sh, ch, th. Keep every session short and end with words the child reads well.</p>
