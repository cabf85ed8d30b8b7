// The datapath, trace and help panels put into a page: one call with the module, the machine
// (a SessionHolder: the page's own) and the three elements to fill.
//   decimal()          whether the register window shows decimal
//   showMessage(text)  the page's message box
//   machineChanged()   called after a trace, which changes the machine
//   openExample(name, bytes)  opens an example of the manual in the editor
import { createDatapathPanel } from './datapath/datapath.js';
import { createTracePanel } from './trace/trace.js';
import { createHelpPanel } from './help/help.js';

export function installPanels(module, machine, places, hooks = {}) {
  const datapath = createDatapathPanel(places.datapath, module, machine, { decimal: hooks.decimal });
  const trace = createTracePanel(places.trace, module, machine, {
    showMessage: hooks.showMessage,
    onMachineChanged: () => {
      datapath.machineChanged();
      hooks.machineChanged?.();
    },
  });
  const help = createHelpPanel(places.help, { openExample: hooks.openExample });
  return { datapath, trace, help, diagram: module.datapathDiagram() };
}
