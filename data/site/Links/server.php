title: Classroom
<h1>Classroom mode</h1>
<p>In a classroom one copy of Sonorith acts as the teacher's server and the learners' copies connect to it over the local network, on TCP port 1024. The teacher accepts each learner after a password check; from then on the teacher's choices of sounds and words are repeated on every learner's screen.</p>
<p>The teacher chooses the password. Nothing leaves the local network.</p>
