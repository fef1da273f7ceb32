// Node has no Web Audio. This stand-in has just the parts SDL's browser audio driver touches
// (a context, a script processor node, the page to listen on for the first click, the navigator
// it asks about microphones), so that under
// node the smoke program opens the sound device through the same code as in a browser. It makes
// no sound: the program itself asks the node for blocks of samples and looks at them.
if (typeof AudioContext === 'undefined' && typeof process === 'object') {
  globalThis.AudioContext = class {
    constructor() {
      this.sampleRate = 44100;
      this.state = 'running';
      this.destination = {};
    }
    resume() { return Promise.resolve(); }
    suspend() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
    createScriptProcessor(bufferSize, inputs, outputs) {
      return {bufferSize, numberOfOutputs: outputs, onaudioprocess: null, connect() {}, disconnect() {}};
    }
  };
  if (typeof navigator === 'undefined') {
    globalThis.navigator = {};
  }
  if (typeof document === 'undefined') {
    globalThis.document = {getElementById() { return null; }, addEventListener() {}};
  }
}
