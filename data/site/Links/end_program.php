title: Goodbye
<h1>See you tomorrow</h1>
<p>A few minutes every day do more for your pronunciation than an hour once a week. Your word lists, recordings and scores are kept in your folder for next time.</p>
