// The browser host's imports. Each hands over to the page's script (Module.drelkPage, set up by
// drelk-web.js); the two that wait suspend the program through Asyncify until the page calls back.
mergeInto(LibraryManager.library, {
  // Sleeps until the page clock reaches untilMillis (Infinity: no timer) or a key arrives;
  // forKey when the program waits for a key with no time limit.
  drelk_web_sleep: function (untilMillis, forKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.drelkPage.sleep(untilMillis, forKey !== 0, function () { wakeUp(0); });
    });
  },
  // Shows the ended notice and sleeps until a key asks for a new run.
  drelk_web_ended: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.drelkPage.ended(function () { wakeUp(0); });
    });
  },
  // An RGBA frame at rgba in the module's memory; whether the cursor is drawn lit in it and
  // whether blinking characters are in their hidden phase.
  drelk_web_present: function (rgba, width, height, cursorLit, blinkHidden) {
    Module.drelkPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                             { cursorLit: cursorLit !== 0, blinkHidden: blinkHidden !== 0 });
  },
  // A tone of the tone queue: its start on the page clock, its frequency (0 a rest), its length.
  drelk_web_tone: function (startMillis, frequency, lengthMillis) {
    Module.drelkPage.tone(startMillis, frequency, lengthMillis);
  },
  // Copies bytes offset .. offset + capacity of the page's screen library `index`, as far as it
  // holds them, to destination; returns its whole length, or -1 when the page has none.
  drelk_web_library: function (index, destination, offset, capacity) {
    var bytes = Module.drelkPage.library(index);
    if (!bytes) return -1;
    HEAPU8.set(bytes.subarray(Math.min(offset, bytes.length), Math.min(offset + capacity, bytes.length)), destination);
    return bytes.length;
  },
  // Milliseconds since the last local midnight.
  drelk_web_time_of_day_millis: function () {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
  },
});
