// The level editor's ties to the page: saving a level as a download, and the ?author=1 request.
mergeInto(LibraryManager.library, {
  // 1 when the download was handed to the page; 0 where there is no page (Node).
  ringmerge_download_text: function (name, text) {
    if (typeof document === 'undefined') return 0;
    var blob = new Blob([UTF8ToString(text)], {type: 'application/json'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    return 1;
  },
  ringmerge_page_asks_for_authoring: function () {
    if (typeof window === 'undefined') return 0;
    return new URLSearchParams(window.location.search).get('author') === '1' ? 1 : 0;
  },
});
