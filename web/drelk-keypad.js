// The PC keypad for touch screens, and where the screen and the keypad go in the window. Each key
// stands for the keydown a keyboard would send (its `key` and `code`), so that the program gets
// the same PC key from a tap as from a keyboard. Load this before drelk-web.js, which uses
// window.DrelkKeypad.
"use strict";

(function () {
  var kMinimumKey = 44;  // CSS pixels: a thumb's target
  var kLargestKey = 64;
  var kGap = 4;          // between keys, and between the keypad and the screen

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

  var kKeys = [
    digit("0"), digit("1"), digit("2"), digit("3"), digit("4"), digit("5"), digit("6"), digit("7"), digit("8"), digit("9"),
    letter("k"), letter("M"), letter("m"), letter("u"), letter("n"), letter("p"),
    character(".", "Period"), character("-", "Minus"),
    letter("R"), letter("L"), letter("E"),
    named("Enter", "Enter"), named("Esc", "Escape"), named("⌫", "Backspace"), named("Del", "Delete"), named("Ins", "Insert"),
    named("←", "ArrowLeft"), named("→", "ArrowRight"), named("Home", "Home"), named("End", "End"),
    named("F1", "F1"), named("PgUp", "PageUp"), named("PgDn", "PageDown"),
  ];

  // The keys row by row for 7, 6 and 5 columns (by their `key`): the digits as on a calculator
  // beside the unit letters, the editing keys together, the navigation prompt's letters, and F1
  // with PgUp / PgDn (the worked solution's pages) at the foot.
  var kArrangements = {
    7: ["7", "8", "9", "k", "M", "m", "Escape",
        "4", "5", "6", "u", "n", "p", "Backspace",
        "1", "2", "3", ".", "-", "Delete", "Insert",
        "0", "R", "L", "E", "ArrowLeft", "ArrowRight", "Enter",
        "F1", "PageUp", "PageDown", "Home", "End"],
    6: ["7", "8", "9", "k", "M", "m",
        "4", "5", "6", "u", "n", "p",
        "1", "2", "3", ".", "-", "Escape",
        "0", "R", "L", "E", "Backspace", "Delete",
        "ArrowLeft", "ArrowRight", "Home", "End", "Insert", "Enter",
        "F1", "PageUp", "PageDown"],
    5: ["k", "M", "m", "u", "n",
        "7", "8", "9", "p", "Escape",
        "4", "5", "6", ".", "Backspace",
        "1", "2", "3", "-", "Delete",
        "0", "R", "L", "E", "Insert",
        "ArrowLeft", "ArrowRight", "Home", "End", "Enter",
        "F1", "PageUp", "PageDown"],
  };

  // Buttons for the keys in `element`; press(key) is called on each tap (a pointer press, so a
  // held finger or a mouse button works alike and no click delay applies).
  function create(element, press) {
    kKeys.forEach(function (keyDef) {
      var button = document.createElement("button");
      button.type = "button";
      button.tabIndex = -1;  // the screen keeps the keyboard
      button.textContent = keyDef.label;
      button.dataset.key = keyDef.key;
      button.dataset.code = keyDef.code;
      if (keyDef.label.length > 2) button.className = "drelk-wide-label";
      button.addEventListener("pointerdown", function (event) {
        event.preventDefault();  // no focus, no text selection, no double-tap zoom
        button.classList.add("drelk-down");
        setTimeout(function () { button.classList.remove("drelk-down"); }, 120);
        press({ key: keyDef.key, code: keyDef.code });
      });
      button.addEventListener("contextmenu", function (event) { event.preventDefault(); });
      element.appendChild(button);
    });
  }

  // Puts the buttons of `element` in the order of the arrangement for `columns`.
  function arrange(element, columns) {
    var order = kArrangements[columns];
    Array.prototype.forEach.call(element.children, function (button) {
      button.style.order = String(order.indexOf(button.dataset.key));
    });
  }

  function rowsFor(columns) {
    return Math.ceil(kKeys.length / columns);
  }

  // Where the screen (of the given aspect, width / height) and the keypad go in an area of
  // width x height CSS pixels. In portrait the screen takes the width and the keypad goes below,
  // seven keys to a row where they fit; in landscape the screen takes the height and the keypad
  // goes beside, in the fewest columns whose rows fit the height. Keys are at least kMinimumKey
  // square; the screen gives way where both would not fit.
  // Returns { side: "below" | "beside", screen: { width, height }, columns, rows, key: { width, height } }.
  function fit(width, height, aspect) {
    var gap = kGap;
    var screen, columns, rows, key;
    if (width < height) {
      columns = 7;
      while (columns > 5 && columns * (kMinimumKey + gap) - gap > width) --columns;
      rows = rowsFor(columns);
      key = { width: Math.min(kLargestKey * 1.5, (width - gap * (columns - 1)) / columns) };
      screen = { width: width, height: width / aspect };
      key.height = Math.min(kLargestKey, (height - screen.height - gap * rows) / rows);
      if (key.height < kMinimumKey) {
        key.height = kMinimumKey;
        screen.height = height - rows * (kMinimumKey + gap);
        screen.width = screen.height * aspect;
      }
      return { side: "below", screen: screen, columns: columns, rows: rows, key: key };
    }
    columns = 5;
    while (columns < 7 && rowsFor(columns) * (kMinimumKey + gap) - gap > height) ++columns;
    rows = rowsFor(columns);
    key = { height: Math.max(kMinimumKey, Math.min(kLargestKey, (height - gap * (rows - 1)) / rows)) };
    screen = { width: height * aspect, height: height };
    key.width = Math.min(kLargestKey, (width - screen.width - gap * columns) / columns);
    if (key.width < kMinimumKey) {
      key.width = kMinimumKey;
      screen.width = width - columns * (kMinimumKey + gap);
      screen.height = screen.width / aspect;
    }
    return { side: "beside", screen: screen, columns: columns, rows: rows, key: key };
  }

  window.DrelkKeypad = { keys: kKeys, create: create, arrange: arrange, fit: fit };
})();
