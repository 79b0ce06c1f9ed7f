// Puts the word of the page's query ("?word=...") into the page: the text of
// every element of class "the-word", and the command links of class
// "say-word" (hear it) and "list-word" (list its sound's words).
(function () {
    var query = new URLSearchParams(location.search);
    var word = query.get('word') || '';
    if (!word)
        return;
    var shown = document.getElementsByClassName('the-word');
    for (var i = 0; i < shown.length; ++i)
        shown[i].textContent = '"' + word + '"';
    var say = document.getElementsByClassName('say-word');
    for (var j = 0; j < say.length; ++j)
        say[j].href = 'cmd.php?snr_cmd/play_word/' + encodeURIComponent(word) + '/';
    var list = document.getElementsByClassName('list-word');
    for (var k = 0; k < list.length; ++k)
        list[k].href = 'cmd.php?snr_cmd/list_words/' + encodeURIComponent(word) + '/group_words/';
})();
