title: Conversational English
<h1>Conversational English</h1>
<p>In everyday speech words run into each other. Type each sentence on the Transcript page to see how its words link, then say it the way it is spoken.</p>
<table>
<tr><th>Written</th><th>Spoken</th><th>What happens</th></tr>
<tr><td>Did you eat?</td><td>didja eat?</td><td>d and y join into the j of <em>jam</em></td></tr>
<tr><td>Nice to meet you.</td><td>nice ta meechu</td><td>t and y join into the ch of <em>chin</em>; <em>to</em> becomes a schwa</td></tr>
<tr><td>What do you want to do?</td><td>whaddaya wanna do?</td><td>the t between vowels becomes a quick d; <em>want to</em> loses its t</td></tr>
<tr><td>I'm going to go.</td><td>I'm gonna go.</td><td>only before a verb; <em>going to the shop</em> stays as written</td></tr>
<tr><td>Turn it off.</td><td>tur-ni-doff</td><td>a final consonant moves on to the next word's first vowel, and the t between vowels becomes a quick d</td></tr>
</table>
<p>Record yourself and compare: the rhythm matters more than any single sound.</p>
