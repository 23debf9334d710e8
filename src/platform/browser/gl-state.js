// The GUI's renderer reads the scissor box and the blend state back before each draw, to put them
// back after. The browser answers those reads from the GPU process, so each one waits there until
// every command before it is done, and the page never draws while the game works on its next
// frame. Here the page keeps its own copy, set by the same calls that change them, and answers
// from it; the first read of a context still asks the GPU once.
(function () {
  if (typeof WebGL2RenderingContext === 'undefined') return;
  var proto = WebGL2RenderingContext.prototype;
  var SCISSOR_BOX = 0x0C10;
  var BLEND = {0x80C9: 0, 0x80C8: 1, 0x80CB: 2, 0x80CA: 3, 0x8009: 4, 0x883D: 5};
  var realGet = proto.getParameter;

  // [scissor box, [src rgb, dst rgb, src alpha, dst alpha, equation rgb, equation alpha]]
  var kept = function (gl) {
    if (!gl.parkadeKept) {
      var blend = [0x80C9, 0x80C8, 0x80CB, 0x80CA, 0x8009, 0x883D].map(function (p) {
        return realGet.call(gl, p);
      });
      gl.parkadeKept = {scissor: Array.from(realGet.call(gl, SCISSOR_BOX)), blend: blend};
      // A lost context comes back with its defaults: read them again then.
      gl.canvas.addEventListener('webglcontextrestored', function () { gl.parkadeKept = null; });
    }
    return gl.parkadeKept;
  };
  var wrap = function (name, keep) {
    var real = proto[name];
    proto[name] = function () {
      if (!this.isContextLost()) keep(kept(this), arguments);
      return real.apply(this, arguments);
    };
  };
  wrap('scissor', function (k, a) { k.scissor = [a[0] | 0, a[1] | 0, a[2] | 0, a[3] | 0]; });
  wrap('blendFunc', function (k, a) { k.blend.splice(0, 4, a[0], a[1], a[0], a[1]); });
  wrap('blendFuncSeparate', function (k, a) { k.blend.splice(0, 4, a[0], a[1], a[2], a[3]); });
  wrap('blendEquation', function (k, a) { k.blend.splice(4, 2, a[0], a[0]); });
  wrap('blendEquationSeparate', function (k, a) { k.blend.splice(4, 2, a[0], a[1]); });
  proto.getParameter = function (p) {
    if ((p === SCISSOR_BOX || p in BLEND) && !this.isContextLost()) {
      var k = kept(this);
      return p === SCISSOR_BOX ? new Int32Array(k.scissor) : k.blend[BLEND[p]];
    }
    return realGet.call(this, p);
  };
  // The page test compares the copy with the GPU's own answer.
  proto.getParameter.parkadeAsked = realGet;
})();
