#!/usr/bin/env node
// Runs the Khronos glTF validator on one GLB or glTF file.
// Prints the issue counts on the first line ("errors N warnings N infos N hints N"),
// then one line per issue code: severity, code, how often, the first message and where.
// With --version it prints the validator's version instead.
// Exit code: 0 no errors, 1 errors, 2 the file could not be read or parsed,
// 3 the validator module is not installed (npm ci --prefix tests/gltf).
'use strict';

const fs = require('fs');
const path = require('path');

const SEVERITY = ['error', 'warning', 'info', 'hint'];

function main() {
  let validator;
  try {
    validator = require('gltf-validator');
  } catch (e) {
    console.error('gltf-validator is not installed: ' + e.message);
    return Promise.resolve(3);
  }
  const file = process.argv[2];
  if (file === '--version') {
    console.log(validator.version());
    return Promise.resolve(0);
  }
  if (!file || process.argv.length > 3) {
    console.error('usage: node validate.js FILE.glb | --version');
    return Promise.resolve(2);
  }
  let bytes;
  try {
    bytes = fs.readFileSync(file);
  } catch (e) {
    console.error('cannot read ' + file + ': ' + e.message);
    return Promise.resolve(2);
  }
  const options = {uri: path.basename(file), maxIssues: 0, writeTimestamp: false};
  return validator.validateBytes(new Uint8Array(bytes), options).then(
      (report) => {
        const issues = report.issues;
        console.log(`errors ${issues.numErrors} warnings ${issues.numWarnings} infos ${issues.numInfos} hints ${issues.numHints}`);
        const byCode = new Map();
        for (const m of issues.messages) {
          const seen = byCode.get(m.code);
          if (seen) {
            seen.count += 1;
          } else {
            byCode.set(m.code, {first: m, count: 1});
          }
        }
        for (const [code, {first, count}] of byCode) {
          const where = first.pointer || (first.offset !== undefined ? 'byte ' + first.offset : '');
          console.log(`${SEVERITY[first.severity] || first.severity} ${code} x${count}: ${first.message}` +
                      (where ? ` (${where})` : ''));
        }
        return issues.numErrors > 0 ? 1 : 0;
      },
      (reason) => {
        console.error('validation failed: ' + reason);
        return 2;
      });
}

main().then((code) => {
  process.exitCode = code;
});
