title: Classroom
<h1>Classroom mode</h1>
<p>In a classroom the learners' copies of Sonorith join the teacher's classroom server over the local network, on TCP port 1024. Sonorith is the learner's side only: it does not include a classroom server, and it works with any teacher's server that speaks its classroom protocol.</p>
<p>The teacher's server accepts each learner after a password check; from then on the teacher's choices of sounds and words are repeated on every learner's screen.</p>
<p>The teacher chooses the password. Nothing leaves the local network.</p>
