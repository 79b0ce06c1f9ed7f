title: Teachers
<h1>Teachers</h1>
<p>No online teachers are reachable from this local copy of the site. If you learn in a class, ask your teacher for the address of the teacher's computer and connect in classroom mode.</p>
