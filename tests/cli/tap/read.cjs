// Reads a TAP report on standard input with npm's tap-parser (strict: a line it cannot read is
// an error) and prints what it read: a line per subtest ("NAME ok|not ok PASSED/COUNT"), then
// the totals ("total ok|not ok PASSED/COUNT"), then each parse error ("error: ..."). Exit 0
// when the report was read without any parse error, whatever the tests' results.
'use strict';
const { Parser } = require('tap-parser');

const lines = [];
const errors = [];
const named = (r) => `${r.ok ? 'ok' : 'not ok'} ${r.pass}/${r.count}`;
const parser = new Parser({ strict: true }, (results) => {
    for (const f of results.failures)
        if (f.tapError) errors.push(f.tapError);
    lines.push(`total ${named(results)}`);
    for (const e of errors) lines.push(`error: ${e}`);
    process.stdout.write(lines.join('\n') + '\n');
    process.exitCode = errors.length === 0 ? 0 : 1;
});
parser.on('child', (child) => {
    child.on('complete', (results) => {
        for (const f of results.failures)
            if (f.tapError) errors.push(`${child.name}: ${f.tapError}`);
        lines.push(`${child.name} ${named(results)}`);
    });
});
process.stdin.pipe(parser);
