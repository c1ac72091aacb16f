// The PC keypad for touch screens, and where the screen and the keypad go in the window. Each key
// stands for the keydown a keyboard would send (its `key` and `code`), so that the program gets
// the same PC key from a tap as from a keyboard. Load this before drelk-web.js, which uses
// window.DrelkKeypad.
"use strict";

(function () {
  var kMinimumKey = 44;  // CSS pixels: a thumb's target
  var kLargestKey = 64;

  function character(c, code) {
    return { label: c === "-" ? "−" : c, key: c, code: code };
  }
  function letter(c) {
    return character(c, "Key" + c.toUpperCase());
  }
  function digit(c) {
    return character(c, "Digit" + c);
  }
  function named(label, key) {
    return { label: label, key: key, code: key };
  }

  // Seven to a row: the digits under the unit letters' block, the editing keys on the right,
  // the prompt's letters and F1 / PgUp / PgDn (the worked solution's pages) at the foot.
  var kKeys = [
    digit("7"), digit("8"), digit("9"), letter("k"), letter("M"), letter("m"), named("Esc", "Escape"),
    digit("4"), digit("5"), digit("6"), letter("u"), letter("n"), letter("p"), named("⌫", "Backspace"),
    digit("1"), digit("2"), digit("3"), character(".", "Period"), character("-", "Minus"), named("Del", "Delete"), named("Ins", "Insert"),
    digit("0"), letter("R"), letter("L"), letter("E"), named("←", "ArrowLeft"), named("→", "ArrowRight"), named("Enter", "Enter"),
    named("F1", "F1"), named("PgUp", "PageUp"), named("PgDn", "PageDown"), named("Home", "Home"), named("End", "End"),
  ];

  // Buttons for the keys in `element`; press(key) is called on each tap (a pointer press, so a
  // held finger or a mouse button works alike and no click delay applies).
  function create(element, press) {
    kKeys.forEach(function (spec) {
      var button = document.createElement("button");
      button.type = "button";
      button.tabIndex = -1;  // the screen keeps the keyboard
      button.textContent = spec.label;
      button.dataset.key = spec.key;
      button.dataset.code = spec.code;
      if (spec.label.length > 2) button.className = "drelk-wide-label";
      button.addEventListener("pointerdown", function (event) {
        event.preventDefault();  // no focus, no text selection, no double-tap zoom
        button.classList.add("drelk-down");
        setTimeout(function () { button.classList.remove("drelk-down"); }, 120);
        press({ key: spec.key, code: spec.code });
      });
      button.addEventListener("contextmenu", function (event) { event.preventDefault(); });
      element.appendChild(button);
    });
  }

  // Where the screen (of the given aspect, width / height) and the keypad go in an area of
  // width x height CSS pixels. In portrait the screen takes the width and the keypad goes below;
  // in landscape the screen takes the height and the keypad goes beside. Keys are at least
  // kMinimumKey square; the screen gives way where both would not fit.
  // Returns { side: "below" | "beside", screen: { width, height }, columns, rows, key: { width, height } }.
  function fit(width, height, aspect) {
    var count = kKeys.length;
    var gap = 4;
    if (width < height) {
      var columns = Math.max(1, Math.min(7, Math.floor((width + gap) / (kMinimumKey + gap))));
      var rows = Math.ceil(count / columns);
      var keyWidth = Math.min(kLargestKey * 1.5, (width - gap * (columns - 1)) / columns);
      var screenWidth = width;
      var screenHeight = screenWidth / aspect;
      var keyHeight = Math.min(kLargestKey, (height - screenHeight - gap * rows) / rows);
      if (keyHeight < kMinimumKey) {
        keyHeight = kMinimumKey;
        screenHeight = height - rows * (kMinimumKey + gap);
        screenWidth = screenHeight * aspect;
      }
      return { side: "below", screen: { width: screenWidth, height: screenHeight }, columns: columns, rows: rows,
               key: { width: keyWidth, height: keyHeight } };
    }
    var sideRows = Math.max(1, Math.min(count, Math.floor((height + gap) / (kMinimumKey + gap))));
    var sideColumns = Math.ceil(count / sideRows);
    sideRows = Math.ceil(count / sideColumns);
    var sideKeyHeight = Math.min(kLargestKey, (height - gap * (sideRows - 1)) / sideRows);
    var sideScreenHeight = height;
    var sideScreenWidth = height * aspect;
    var spare = width - sideScreenWidth - gap * sideColumns;
    var sideKeyWidth = Math.min(kLargestKey, spare / sideColumns);
    if (sideKeyWidth < kMinimumKey) {
      sideKeyWidth = kMinimumKey;
      sideScreenWidth = width - sideColumns * (kMinimumKey + gap);
      sideScreenHeight = sideScreenWidth / aspect;
    }
    return { side: "beside", screen: { width: sideScreenWidth, height: sideScreenHeight }, columns: sideColumns,
             rows: sideRows, key: { width: sideKeyWidth, height: sideKeyHeight } };
  }

  window.DrelkKeypad = { keys: kKeys, create: create, fit: fit, gap: 4 };
})();
