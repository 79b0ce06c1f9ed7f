title: Command links
<h1>Command links</h1>
<p>Links on these pages can drive the program. Each link below works from this page.</p>
<h2>Pages</h2>
<p><a href="cmd.php?snr_cmd/alphabet_page">Alphabet</a> &middot; <a href="cmd.php?snr_cmd/vowels_page">Vowels</a> &middot; <a href="cmd.php?snr_cmd/consonants_page">Consonants</a> &middot; <a href="cmd.php?snr_cmd/rules_page">Rules</a> &middot; <a href="cmd.php?snr_cmd/find_page">Find</a> &middot; <a href="cmd.php?snr_cmd/settings_page">Settings</a> &middot; <a href="cmd.php?snr_cmd/about_page">About</a></p>
<h2>Letters and sounds</h2>
<p><a href="cmd.php?snr_cmd/alphabet_letter/A/">the letter A</a> &middot; <a href="cmd.php?snr_cmd/alphabet_letter/K/">the letter K</a></p>
<p><a href="cmd.php?snr_cmd/list_words/long_a_sound/group_words/">words with the long A sound, grouped by spelling</a> &middot; <a href="cmd.php?snr_cmd/list_words/short_i_sound/ungroup_words/">words with the short I sound</a> &middot; <a href="cmd.php?snr_cmd/list_words/Consonant_sh_sound/group_words/">words with the SH sound</a></p>
<p><a href="cmd.php?snr_cmd/list_words/Silent ...K.../group_words/">silent K</a> &middot; <a href="cmd.php?snr_cmd/list_words/Double ...LL.../group_words/">double L</a> &middot; <a href="cmd.php?snr_cmd/list_words/...EA.../group_words/">the vowels EA</a> &middot; <a href="cmd.php?snr_cmd/list_words/T-sound/group_words/">-ED said as T</a></p>
<h2>Playing</h2>
<p><a href="cmd.php?snr_cmd/play_sound/long_e_sound/">play the long E sound</a> &middot; <a href="cmd.php?snr_cmd/play_word/sheep/">say "sheep"</a> &middot; <a href="cmd.php?snr_cmd/play_word/ship/">say "ship"</a> &middot; <a href="cmd.php?snr_cmd/play_word/don't/">say "don't"</a></p>
<h2>Finding words</h2>
<p><a href="cmd.php?snr_cmd/btn_cmd/search_words/kn*/">words that begin with KN</a> &middot; <a href="cmd.php?snr_cmd/btn_cmd/search_words/*ea*/">words spelt with EA</a></p>
<h2>Options</h2>
<p><a href="cmd.php?snr_cmd/check_cmd/Display Hidden Words/true/">show hidden words</a> &middot; <a href="cmd.php?snr_cmd/check_cmd/Display Hidden Words/false/">hide them</a> &middot; <a href="cmd.php?snr_cmd/check_cmd/Apply APA/true/">APA symbols</a> &middot; <a href="cmd.php?snr_cmd/check_cmd/Apply APA/false/">IPA symbols</a></p>
<p><a href="cmd.php?snr_cmd/edit_cmd/word_repeat_times/2/">say each word twice</a> &middot; <a href="cmd.php?snr_cmd/edit_cmd/word_repeat_times/1/">once</a></p>
