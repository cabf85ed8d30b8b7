// Registers the service worker that keeps the page for use without the network, and says so
// when a visit has brought a new version of the page, which the next load shows.
const kNewVersion = 'Hay una versión nueva de KORVALE+i4: se usará al recargar la página.';

function notice(text) {
  let box = document.getElementById('kv4-update');
  if (!box) {
    box = document.createElement('div');
    box.id = 'kv4-update';
    box.setAttribute('role', 'status');
    box.className = 'kv4-update';
    const message = document.createElement('span');
    const reload = document.createElement('button');
    reload.type = 'button';
    reload.textContent = 'recargar';
    reload.addEventListener('click', () => location.reload());
    box.append(message, ' ', reload);
    document.body.prepend(box);
  }
  box.firstChild.textContent = text;
}

if ('serviceWorker' in navigator) {
  // A page that a worker already served gets a new one only when a new version was installed.
  const hadController = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadController) notice(kNewVersion);
  });
  window.kv4Offline = navigator.serviceWorker.register('sw.js').then(async (registration) => {
    await navigator.serviceWorker.ready;
    return registration;
  }).catch(() => null); // no worker (a file:// page): the page works online only
}
