// Plays a skinned glTF in three.js and prints the world-space positions of
// one skinned mesh at a few times, as JSON:
// node three_skin.mjs NODE_MODULES FILE MESH SECONDS...
import fs from 'fs';
import path from 'path';
import { pathToFileURL } from 'url';

const [modules, file, meshName, ...times] = process.argv.slice(2);
const url = (p) => pathToFileURL(path.join(modules, 'three', p)).href;
const THREE = await import(url('build/three.module.js'));
const { GLTFLoader } = await import(url('examples/jsm/loaders/GLTFLoader.js'));

const bytes = fs.readFileSync(file);
const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
const gltf = await new Promise((resolve, reject) => new GLTFLoader().parse(buffer, '', resolve, reject));
let mesh = null;
gltf.scene.traverse((o) => { if (o.isSkinnedMesh && (o.name === meshName || (o.parent && o.parent.name === meshName))) mesh = o; });
if (!mesh) throw new Error(`no skinned mesh ${meshName}`);
const mixer = new THREE.AnimationMixer(gltf.scene);
if (gltf.animations.length) {
  // Played once and held at the end, so that the last key's time shows the
  // last key rather than the first again.
  const action = mixer.clipAction(gltf.animations[0]);
  action.setLoop(THREE.LoopOnce, 1);
  action.clampWhenFinished = true;
  action.play();
}
const out = [];
const v = new THREE.Vector3();
for (const t of times.map(Number)) {
  mixer.setTime(t);
  gltf.scene.updateMatrixWorld(true);
  mesh.skeleton.update();
  const points = [];
  const position = mesh.geometry.attributes.position;
  for (let i = 0; i < position.count; ++i) {
    v.fromBufferAttribute(position, i);
    mesh.applyBoneTransform(i, v);
    v.applyMatrix4(mesh.matrixWorld);
    points.push([v.x, v.y, v.z]);
  }
  out.push(points);
}
console.log(JSON.stringify(out));
