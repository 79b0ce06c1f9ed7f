// Puts the word of the page's query ("?word=...") into the page: the text of
// every element of class "the-word", and the command links of class
// "say-word" (hear it) and "list-word" (list its sound's words).
//
// The program also opens these pages for what the learner chose rather than a
// word: a letter of the alphabet ("A"), a sound by its key ("long_e_sound",
// "Consonant_sh_sound") or a spelling rule ("Silent_GH", "DoubleConsonant",
// "Ending-ED"). Those are shown as a learner reads them, "Hear it" plays the
// letter's or the sound's model sound, and a rule has nothing to say aloud.
(function () {
    var query = new URLSearchParams(location.search);
    var word = query.get('word') || '';
    if (!word)
        return;
    var letter = /^[A-Z]$/.test(word);
    var sound = /^(?:consonant_|alpha_)?(long_|short_)?([a-z]+)_sound$/i.exec(word);
    var rule = !sound && /[_-]|[a-z][A-Z]/.test(word);
    var name;
    if (letter)
        name = 'the letter "' + word + '"';
    else if (sound)
        name = 'the ' + (sound[1] ? sound[1].slice(0, -1).toLowerCase() + ' ' : '') + '"' + sound[2].toLowerCase()
            + '" sound';
    else if (rule)
        name = word.replace(/_/g, ' ').replace(/([a-z])([A-Z])/g, '$1 $2').replace(/-/g, ' -');
    else
        name = '"' + word + '"';
    var shown = document.getElementsByClassName('the-word');
    for (var i = 0; i < shown.length; ++i) {
        // A name that opens its heading starts with a capital.
        var first = shown[i].parentNode.firstChild === shown[i];
        shown[i].textContent = first ? name.charAt(0).toUpperCase() + name.slice(1) : name;
    }
    var say = document.getElementsByClassName('say-word');
    for (var j = 0; j < say.length; ++j) {
        if (rule)
            say[j].style.display = 'none';
        else if (letter)
            say[j].href = 'cmd.php?snr_cmd/play_sound/alpha_' + word.toLowerCase() + '_sound/';
        else if (sound)
            say[j].href = 'cmd.php?snr_cmd/play_sound/' + encodeURIComponent(word) + '/';
        else
            say[j].href = 'cmd.php?snr_cmd/play_word/' + encodeURIComponent(word) + '/';
    }
    var list = document.getElementsByClassName('list-word');
    for (var k = 0; k < list.length; ++k)
        list[k].href = 'cmd.php?snr_cmd/list_words/' + encodeURIComponent(word) + '/group_words/';
})();
