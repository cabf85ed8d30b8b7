// The page of the datapath, trace and help panels alone, over a machine of their own.
import createKv4Panels from './kv4panels.js';
import { installPanels } from './src/panels.js';
import { loadSetting, saveSetting } from './src/settings/settings.js';

const module = await createKv4Panels();
const machine = new module.PanelMachine();
const decimalBox = document.getElementById('decimal');
decimalBox.checked = loadSetting('decimal', true);
const source = document.getElementById('source');

const panels = installPanels(module, machine, {
  datapath: document.getElementById('datapath'),
  trace: document.getElementById('trace'),
  help: document.getElementById('help'),
}, {
  decimal: () => decimalBox.checked,
  showMessage(text) {
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').showModal();
  },
  // The editor here is a plain box: the file's Windows-1252 text, its line ends as \n.
  openExample(name, bytes) {
    source.value = new TextDecoder('windows-1252').decode(bytes).replace(/\r\n/g, '\n');
    source.dataset.file = name;
    source.focus();
  },
});
decimalBox.addEventListener('change', () => {
  saveSetting('decimal', decimalBox.checked);
  panels.datapath.refreshValues();
});
document.getElementById('assemble').addEventListener('click', () => {
  const message = machine.assemble(source.value);
  document.getElementById('status').textContent = message ?? '';
  panels.datapath.machineChanged();
});

// For the browser tests: the machine and the panels.
window.kv4Panels = {
  machine, ...panels,
  loadObject: (bytes) => { const m = machine.loadObject(bytes); panels.datapath.machineChanged(); return m; },
  setRegisters: (cp, z, ei) => { machine.setRegisters(cp, z, ei); panels.datapath.machineChanged(); },
};
window.kv4Ready = true;
