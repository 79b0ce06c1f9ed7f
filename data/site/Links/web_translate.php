title: Translate a page
<h1>Translate a page</h1>
<p>Page translation needs an online translation service, which this local copy of the site does not have.</p>
<p id="back"></p>
<script>
var u = new URLSearchParams(location.search).get('url') || '';
if (/^https?:\/\//.test(u)) {
    var a = document.createElement('a');
    a.href = u;
    a.textContent = 'Back to the page';
    document.getElementById('back').appendChild(a);
}
</script>
