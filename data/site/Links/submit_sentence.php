title: Submit a sentence
<h1>Submit a sentence</h1>
<p>Sentences cannot be sent from this local copy of the site: it has no server behind it. Keep your sentences in the notebook of the program instead.</p>
