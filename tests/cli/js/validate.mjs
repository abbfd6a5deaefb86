// Runs Khronos' glTF validator on a file and prints its counts and messages
// as JSON: node validate.mjs NODE_MODULES FILE
import fs from 'fs';
import path from 'path';
import { pathToFileURL } from 'url';

const [modules, file] = process.argv.slice(2);
const validator = (await import(pathToFileURL(path.join(modules, 'gltf-validator', 'index.js')).href)).default;
const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), { maxIssues: 100 });
console.log(JSON.stringify({
  errors: report.issues.numErrors,
  warnings: report.issues.numWarnings,
  messages: report.issues.messages.filter(m => m.severity <= 1).map(m => `${m.code} ${m.pointer}: ${m.message}`),
}));
