// The page's side of the panel's numbers (panel.cpp): the rows of the
// program's table, made as the panel is first written, and its numbers into
// their cells, as the program gives them, with the map (panel_map.js), when the
// program says (writePanel), once an animation frame. Only what changed is
// written: a cell's text into the text node it keeps, in a box whose size no
// text changes (page.css), so that writing lays out nothing else. Its words are the
// page's (pageWord, page_words.js): the page's switch has every text told
// again in the new language.
mergeInto(LibraryManager.library, {
    $panel: {
        group: null,
        rows: [], // each quantity's { cell, text, unit, value, next, shown, held, index, radians }, in the program's order
        latestInput: null,
        due: [], // the rows given something since they were last written
        frameRequest: 0, // for what a new language tells again
        kept: [], // writePanel's latest arguments, the view and the input kept until new ones come
    },

    // A cell's text node, in the box that holds it.
    $panelRow: function (cell, unit) {
        let box = cell.firstElementChild;
        if (!box) {
            box = document.createElement('span');
            box.append('');
            cell.append(box);
        }
        return { cell: cell, text: box.firstChild, unit: unit, value: undefined, next: null };
    },

    // Each group a table of its own, before the latest input's, which the
    // page holds; its caption is the group's heading: its words, which the
    // page's switch writes again, then the program's name as code. The panel,
    // hidden until the program runs, shows from its first group on.
    addPanelGroup__deps: ['$panel', '$panelRow', '$tellAgain', 'writePanel'],
    addPanelGroup: function (words, code) {
        const latest = document.querySelector('[data-quantity="lastInput"]');
        if (!panel.latestInput) {
            panel.latestInput = panelRow(latest, '');
            document.addEventListener('pagelanguage', tellAgain);
            panel.details = document.getElementById('panel');
            panel.details.hidden = false;
            panel.unfold = () => requestAnimationFrame(() => _writePanel(...panel.kept));
        }
        const name = document.createElement('code');
        name.textContent = UTF8ToString(code);
        panel.group = document.createElement('table');
        const caption = panel.group.createCaption();
        const said = UTF8ToString(words);
        if (said) {
            const text = document.createElement('span');
            text.dataset.w = said;
            text.textContent = pageWord(said);
            caption.append(text);
        }
        caption.append(name);
        latest.closest('table').before(panel.group);
    },

    // A row headed by the quantity's name, with its cell to write it in;
    // `unit` follows its number in the text. The row reads the quantity
    // where the program holds it: at `address`, as a float, a double or an
    // int (`held`, panel.cpp); an angle in radians is told in degrees too.
    addPanelRow__deps: ['$panel', '$panelRow'],
    addPanelRow: function (quantity, unit, address, held, radians) {
        const row = panel.group.insertRow();
        const name = document.createElement('th');
        name.scope = 'row';
        name.textContent = UTF8ToString(quantity);
        row.append(name);
        const cell = row.insertCell();
        cell.dataset.quantity = name.textContent;
        panel.rows.push(
            Object.assign(panelRow(cell, UTF8ToString(unit)), {
                held: held,
                index: address >> (held === 1 ? 3 : 2),
                radians: radians,
            }),
        );
    },

    // data-value holds the value exactly; the text is for reading.
    $writeCell: function (row) {
        const [value, text] = row.next;
        row.next = null;
        if (row.value !== value) {
            row.value = value;
            row.cell.dataset.value = value;
        }
        if (row.text.data !== text) {
            row.text.data = text;
        }
    },

    // What is due, and the map.
    $writeDue__deps: ['$panel', '$writeCell', '$drawMapIfMoved'],
    $writeDue: function () {
        panel.frameRequest = 0;
        for (const row of panel.due) {
            writeCell(row);
        }
        panel.due.length = 0;
        drawMapIfMoved();
    },

    $showText__deps: ['$panel'],
    $showText: function (row, value, text) {
        if (!row.next) {
            panel.due.push(row);
        }
        row.next = [value, text];
    },

    // Six significant figures, as code writes them.
    $codeNumber: function (value) {
        return String(Number(value.toPrecision(6)));
    },

    // For reading: a true minus sign, and the decimal mark of the page's language.
    $numberForReading__deps: ['$codeNumber'],
    $numberForReading: function (value) {
        return codeNumber(value).replace('-', '\u2212').replace('.', pageWord('decimalMark'));
    },

    // The number for reading, then its unit, then an angle's degrees.
    $readableQuantity__deps: ['$numberForReading'],
    $readableQuantity: function (value, unit, degrees) {
        return numberForReading(value) + unit + (Number.isNaN(degrees) ? '' : ` (${numberForReading(degrees)}\u00b0)`);
    },

    // data-value as JavaScript writes a Number.
    $showRow__deps: ['$showText', '$readableQuantity'],
    $showRow: function (row) {
        const [value, degrees] = row.shown;
        showText(row, String(value), readableQuantity(value, row.unit, degrees));
    },

    // The latest input in the page's language; its value is the same in any.
    $showLatestInput__deps: ['$panel', '$showText'],
    $showLatestInput: function () {
        const [text, value] = panel.latestInput.tell().split('\x1c');
        showText(panel.latestInput, value, text.replace('\x1b', value.slice(value.indexOf(': ') + 2)));
    },

    // The page's words between the word marks (\x1d), the numbers for reading
    // at \x1f and those of code at \x1e, and the value after \x1c, whose
    // rule the text tells at \x1b (panel_words.h). From the first input on,
    // the cell's words are the panel's, no longer the page's (data-w).
    $takeLatestInput__deps: ['$panel', '$showLatestInput', '$codeNumber', '$numberForReading'],
    $takeLatestInput: function (text, numbers, count) {
        const parts = UTF8ToString(text).split('\x1d');
        const values = Array.from(HEAPF64.subarray(numbers >> 3, (numbers >> 3) + count));
        const marks = { '\x1f': numberForReading, '\x1e': codeNumber };
        delete panel.latestInput.text.parentElement.dataset.w;
        panel.latestInput.tell = () => {
            let next = 0;
            const said = (character) => (marks[character] ? marks[character](values[next++]) : character);
            return parts.map((part, i) => (i % 2 ? pageWord(part) : Array.from(part, said).join(''))).join('');
        };
        showLatestInput();
    },

    // What the program holds, written now (panel.cpp says what it is given):
    // the quantities that changed, the map's view, the latest input. Folded,
    // it keeps them, to write in the animation frame after it unfolds.
    writePanel__deps: ['$panel', '$showRow', '$takeLatestInput', '$showMapView', '$writeDue'],
    writePanel: function (known, view, text, numbers, count) {
        const kept = panel.kept;
        panel.kept = [known, view || kept[1], text || kept[2], numbers, count];
        if (!panel.details.open) {
            // Listened to while folded only (added once, being the same
            // listener), so that none is left once the program has ended.
            panel.details.addEventListener('toggle', panel.unfold, { once: true });
            return;
        }
        if (known) {
            const heaps = [HEAPF32, HEAPF64, HEAP32];
            for (const row of panel.rows) {
                const value = heaps[row.held][row.index];
                if (!row.shown || row.shown[0] !== value) {
                    row.shown = [value, row.radians ? value * (180 / Math.PI) : Number.NaN];
                    showRow(row);
                }
            }
        }
        if (view) {
            showMapView(view);
        }
        if (text) {
            takeLatestInput(text, numbers, count);
        }
        cancelAnimationFrame(panel.frameRequest);
        writeDue();
    },

    // A new language: every text told again in it, from the same numbers, in
    // the next animation frame.
    $tellAgain__deps: ['$panel', '$showRow', '$showLatestInput', '$writeDue'],
    $tellAgain: function () {
        for (const row of panel.rows) {
            if (row.shown) {
                showRow(row);
            }
        }
        if (panel.latestInput.tell) {
            showLatestInput();
        }
        if (!panel.frameRequest) {
            panel.frameRequest = requestAnimationFrame(writeDue);
        }
    },
});
