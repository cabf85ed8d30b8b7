// The page of the datapath and trace panels alone, over a machine of their own.
import createKv4Panels from './kv4panels.js';
import { createDatapathPanel } from './src/datapath/datapath.js';
import { createTracePanel } from './src/trace/trace.js';
import { createHelpPanel } from './src/help/help.js';
import { loadSetting, saveSetting } from './src/settings/settings.js';

const module = await createKv4Panels();
const machine = new module.PanelMachine();
const decimalBox = document.getElementById('decimal');
decimalBox.checked = loadSetting('decimal', true);

function showMessage(text) {
  document.getElementById('message-text').textContent = text;
  document.getElementById('message').showModal();
}

const datapath = createDatapathPanel(document.getElementById('datapath'), module, machine, {
  decimal: () => decimalBox.checked,
});
const trace = createTracePanel(document.getElementById('trace'), module, machine, {
  onMachineChanged: () => datapath.machineChanged(),
  showMessage,
});
const help = createHelpPanel(document.getElementById('help'), {
  // The editor here is a plain box: the file's Windows-1252 text, its line ends as \n.
  openExample(name, bytes) {
    const source = document.getElementById('source');
    source.value = new TextDecoder('windows-1252').decode(bytes).replace(/\r\n/g, '\n');
    source.dataset.file = name;
    source.focus();
  },
});
decimalBox.addEventListener('change', () => {
  saveSetting('decimal', decimalBox.checked);
  datapath.refreshValues();
});
document.getElementById('assemble').addEventListener('click', () => {
  const message = machine.assemble(document.getElementById('source').value);
  document.getElementById('status').textContent = message ?? '';
  datapath.machineChanged();
});

// For the browser tests: the machine and the panels.
window.kv4Panels = {
  machine, datapath, trace, help, diagram: module.datapathDiagram(),
  loadObject: (bytes) => { const m = machine.loadObject(bytes); datapath.machineChanged(); return m; },
  setRegisters: (cp, z, ei) => { machine.setRegisters(cp, z, ei); datapath.machineChanged(); },
};
window.kv4Ready = true;
