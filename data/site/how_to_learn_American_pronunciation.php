title: How to learn American pronunciation
<h1>How to learn American pronunciation</h1>
<ol>
<li>Learn to hear a sound before you try to make it: listen to pairs such as "ship" and "sheep" until you can tell them apart with your eyes closed.</li>
<li>Learn where your tongue and lips go for each sound, slowly, in front of a mirror.</li>
<li>Practice in short words first, then in longer words, then in sentences.</li>
<li>Record yourself and compare with the model. Your ear is a better judge of a recording than of your own voice while you speak.</li>
<li>A little every day: ten minutes daily beat an hour once a week.</li>
</ol>
