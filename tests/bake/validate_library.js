#!/usr/bin/env node
// Runs the Khronos glTF validator (installed under tests/gltf) on every .glb
// file of one folder in a single run. Prints one line per file that has
// anything but hints: the file, its counts and one line per issue code.
// Errors and warnings fail the run; infos are reported, hints ignored.
// Exit code: 0 every file passes, 1 some file fails, 2 bad usage or unreadable
// folder, 3 the validator module is not installed (npm ci --prefix tests/gltf).
'use strict';

const fs = require('fs');
const path = require('path');

const SEVERITY = ['error', 'warning', 'info', 'hint'];

async function main() {
  let validator;
  try {
    validator = require(path.join(__dirname, '..', 'gltf', 'node_modules', 'gltf-validator'));
  } catch (e) {
    console.error('gltf-validator is not installed: ' + e.message);
    return 3;
  }
  const folder = process.argv[2];
  if (folder === '--version') {
    console.log(validator.version());
    return 0;
  }
  if (!folder || process.argv.length > 3) {
    console.error('usage: node validate_library.js FOLDER | --version');
    return 2;
  }
  let names;
  try {
    names = fs.readdirSync(folder).filter((n) => n.endsWith('.glb')).sort();
  } catch (e) {
    console.error('cannot read ' + folder + ': ' + e.message);
    return 2;
  }
  let failed = 0;
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(folder, name));
    const report = await validator.validateBytes(new Uint8Array(bytes), {uri: name, maxIssues: 0, writeTimestamp: false});
    const issues = report.issues;
    const bad = issues.messages.filter((m) => m.severity === 0 || m.severity === 1);
    const shown = issues.messages.filter((m) => m.severity < 3);
    if (bad.length > 0) failed += 1;
    if (shown.length === 0) continue;
    console.log(`${bad.length > 0 ? 'FAIL' : 'ok'} ${name}: errors ${issues.numErrors} warnings ${issues.numWarnings} infos ${issues.numInfos}`);
    const seen = new Set();
    for (const m of shown) {
      if (seen.has(m.code)) continue;
      seen.add(m.code);
      console.log(`  ${SEVERITY[m.severity]} ${m.code}: ${m.message}` + (m.pointer ? ` (${m.pointer})` : ''));
    }
  }
  console.log(`checked ${names.length} files, ${failed} failed`);
  return failed > 0 ? 1 : 0;
}

main().then((code) => {
  process.exitCode = code;
}, (e) => {
  console.error('validation failed: ' + e);
  process.exitCode = 2;
});
