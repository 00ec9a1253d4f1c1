// The level editor's ties to the page: saving a level as a download, and the ?author=1 request.
mergeInto(LibraryManager.library, {
  ringmerge_download_text: function (name, text) {
    var blob = new Blob([UTF8ToString(text)], {type: 'application/json'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  },
  ringmerge_page_asks_for_authoring: function () {
    return new URLSearchParams(window.location.search).get('author') === '1' ? 1 : 0;
  },
});
