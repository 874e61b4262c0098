// The page's side of the panel (panel.cpp): the rows of the program's table,
// made as the program starts, its numbers into their cells, and the map
// drawn from them. The numbers are written as the program gives them; the
// map only places what it is given. What comes in is written once an
// animation frame, the latest of each: with the canvas's own frame when the
// program draws one (writePanelWithFrame), else in the next animation frame.
// Only what changed is written: a cell's text into the text node it keeps,
// in a box whose size no text changes (page.html), so that writing lays out
// nothing else; the map only while the panel is open, and only when what it
// shows moved. Its words are the page's (pageWords, in pageLanguage): the
// page's switch has every text told again in the new language.
mergeInto(LibraryManager.library, {
    $panel: {
        group: null,
        rows: [], // each quantity's { cell, text, unit, value, next, shown }, in the program's order
        latestInput: null,
        due: [], // the rows given something since they were last written
        frameRequest: 0,
        map: null,
        viewKnown: false, // whether a frame has given the map its view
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
    addPanelGroup__deps: ['$panel', '$panelRow', '$tellAgain'],
    addPanelGroup: function (words, code) {
        const latest = document.querySelector('[data-quantity="lastInput"]');
        if (!panel.latestInput) {
            panel.latestInput = panelRow(latest, '');
            document.addEventListener('pagelanguage', tellAgain);
            document.getElementById('panel').hidden = false;
        }
        const name = document.createElement('code');
        name.textContent = UTF8ToString(code);
        panel.group = document.createElement('table');
        const caption = panel.group.createCaption();
        const said = UTF8ToString(words);
        if (said) {
            const text = document.createElement('span');
            text.dataset.w = said;
            text.textContent = pageWords[said][pageLanguage];
            caption.append(text);
        }
        caption.append(name);
        latest.closest('table').before(panel.group);
    },

    // A row headed by the quantity's name, with its cell to write it in;
    // `unit` follows its number in the text.
    addPanelRow__deps: ['$panel', '$panelRow'],
    addPanelRow: function (quantity, unit) {
        const row = panel.group.insertRow();
        const name = document.createElement('th');
        name.scope = 'row';
        name.textContent = UTF8ToString(quantity);
        row.append(name);
        const cell = row.insertCell();
        cell.dataset.quantity = name.textContent;
        panel.rows.push(panelRow(cell, UTF8ToString(unit)));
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

    $writePanel__deps: ['$panel', '$writeCell', '$drawMapIfMoved'],
    $writePanel: function () {
        panel.frameRequest = 0;
        for (const row of panel.due) {
            writeCell(row);
        }
        panel.due.length = 0;
        drawMapIfMoved();
    },

    $showText__deps: ['$panel', '$writePanel'],
    $showText: function (row, value, text) {
        if (!row.next) {
            panel.due.push(row);
        }
        row.next = [value, text];
        if (!panel.frameRequest) {
            panel.frameRequest = requestAnimationFrame(writePanel);
        }
    },

    // What the program gives, written now, with the frame it has just drawn.
    writePanelWithFrame__deps: ['$panel', '$writePanel'],
    writePanelWithFrame: function () {
        cancelAnimationFrame(panel.frameRequest);
        writePanel();
    },

    // Six significant figures, as code writes them.
    $codeNumber: function (value) {
        return String(Number(value.toPrecision(6)));
    },

    // For reading: a true minus sign, and the decimal mark of the page's language.
    $readingNumber__deps: ['$codeNumber'],
    $readingNumber: function (value) {
        return codeNumber(value).replace('-', '\u2212').replace('.', pageWords.decimalMark[pageLanguage]);
    },

    // The number for reading, then its unit, then an angle's degrees.
    $readableQuantity__deps: ['$readingNumber'],
    $readableQuantity: function (value, unit, degrees) {
        return readingNumber(value) + unit + (Number.isNaN(degrees) ? '' : ` (${readingNumber(degrees)}\u00b0)`);
    },

    // data-value as JavaScript writes a Number.
    $showRow__deps: ['$showText', '$readableQuantity'],
    $showRow: function (row) {
        const [value, degrees] = row.shown;
        showText(row, String(value), readableQuantity(value, row.unit, degrees));
    },

    showQuantity__deps: ['$panel', '$showRow'],
    showQuantity: function (index, value, degrees) {
        const row = panel.rows[index];
        row.shown = [value, degrees];
        showRow(row);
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
    showLastInput__deps: ['$panel', '$showLatestInput', '$codeNumber', '$readingNumber'],
    showLastInput: function (text, numbers, count) {
        const parts = UTF8ToString(text).split('\x1d');
        const values = Array.from(HEAPF64.subarray(numbers >> 3, (numbers >> 3) + count));
        const marks = { '\x1f': readingNumber, '\x1e': codeNumber };
        delete panel.latestInput.text.parentElement.dataset.w;
        panel.latestInput.tell = () => {
            let next = 0;
            const said = (character) => (marks[character] ? marks[character](values[next++]) : character);
            return parts
                .map((part, i) => (i % 2 ? pageWords[part][pageLanguage] : Array.from(part, said).join('')))
                .join('');
        };
        showLatestInput();
    },

    // A new language: every text told again in it, from the same numbers.
    $tellAgain__deps: ['$panel', '$showRow', '$showLatestInput'],
    $tellAgain: function () {
        for (const row of panel.rows) {
            if (row.shown) {
                showRow(row);
            }
        }
        if (panel.latestInput.tell) {
            showLatestInput();
        }
    },

    // The map's canvas and context, and two layers of its own size that only
    // a new view, pixel ratio or size draws again: the floor, and the pillars
    // that stand over the field of view. Opening the panel draws what is
    // current; once the program has ended, what is current stays.
    layOutMap__deps: ['$panel', '$drawMapIfMoved'],
    layOutMap: function (squares, halfWidth, pillars, count) {
        const canvas = document.getElementById('map');
        const details = document.getElementById('panel');
        const listening = new AbortController();
        details.addEventListener('toggle', drawMapIfMoved, { signal: listening.signal });
        document.getElementById('canvas').addEventListener(
            'programexit',
            () => {
                listening.abort();
                if (!details.open) {
                    details.addEventListener('toggle', drawMapIfMoved, { once: true });
                }
            },
            { once: true },
        );
        // Drawn in software, the map and its layers alike: on a GPU, their
        // rotated squares, strokes and paths are shaders of their own, whose
        // compiling the first frames (and, in Chromium, the page's start-up)
        // would wait for.
        const software = { willReadFrequently: true };
        panel.map = {
            canvas: canvas,
            context: canvas.getContext('2d', software),
            details: details,
            floor: document.createElement('canvas').getContext('2d', software),
            pillars: document.createElement('canvas').getContext('2d', software),
            squares: squares,
            halfWidth: halfWidth,
            pillarPoses: Array.from(HEAPF32.subarray(pillars >> 2, (pillars >> 2) + 3 * count)),
            cssWidth: 0,
            view: new Float64Array(6), // the latest frame's
            drawn: new Float64Array(6), // what the map shows
            layers: '', // the size, pixel ratio and place the layers were drawn for
        };
    },

    // The latest frame's eye, target, heading and horizontal field of view.
    showMap__deps: ['$panel'],
    showMap: function (eyeX, eyeZ, targetX, targetZ, heading, horizontalFieldOfView) {
        const view = panel.map.view;
        view[0] = eyeX;
        view[1] = eyeZ;
        view[2] = targetX;
        view[3] = targetZ;
        view[4] = heading;
        view[5] = horizontalFieldOfView;
        panel.viewKnown = true;
    },

    // Seen from above, +X to the right and +Z down: the floor with a margin of
    // one unit, which slides along when the eye walks off it so that the eye
    // stays a unit inside the border. Drawn in device pixels.
    $drawMapIfMoved__deps: ['$panel', '$drawMapLayers'],
    $drawMapIfMoved: function () {
        const map = panel.map;
        if (!panel.viewKnown || !map.details.open) {
            return;
        }
        // The map's width is fixed by the page's style: read once, since a read
        // here, after the cells were written, would lay the page out at every step.
        map.cssWidth = map.cssWidth || map.canvas.clientWidth;
        const ratio = window.devicePixelRatio || 1;
        const size = Math.round(map.cssWidth * ratio);
        const [eyeX, eyeZ, targetX, targetZ, heading, horizontalFieldOfView] = map.view;
        const half = map.halfWidth;
        const reach = half + 1;
        const follow = (at) => (at > half ? at - half : at < -half ? at + half : 0);
        const left = follow(eyeX) - reach;
        const top = follow(eyeZ) - reach;
        const layers = `${size} ${ratio} ${left} ${top}`;
        if (layers === map.layers && map.view.every((value, i) => value === map.drawn[i])) {
            return;
        }
        map.drawn.set(map.view);
        const scale = size / (2 * reach); // device pixels to the unit
        const pixel = ratio / scale; // a CSS pixel, in units
        const toView = [scale, 0, 0, scale, -left * scale, -top * scale];
        if (layers !== map.layers) {
            map.layers = layers;
            if (map.canvas.width !== size || map.canvas.height !== size) {
                map.canvas.width = map.canvas.height = size;
            }
            map.canvas.dataset.view = `${left} ${top} ${2 * reach}`;
            drawMapLayers(map, size, toView, pixel);
        }
        const context = map.context;
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.drawImage(map.floor.canvas, 0, 0);
        context.setTransform(...toView);

        // The field of view, from the eye to the floor's edge, under the pillars.
        context.save();
        context.beginPath();
        context.rect(-half, -half, 2 * half, 2 * half);
        context.clip();
        const far = 4 * reach;
        context.beginPath();
        context.moveTo(eyeX, eyeZ);
        for (let side = -1; side <= 1; side += 2) {
            const edge = heading + (side * horizontalFieldOfView) / 2;
            context.lineTo(eyeX + far * Math.sin(edge), eyeZ + far * Math.cos(edge));
        }
        context.closePath();
        context.fillStyle = 'rgba(20, 70, 200, 0.3)';
        context.fill();
        context.restore();
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.drawImage(map.pillars.canvas, 0, 0);
        context.setTransform(...toView);

        // The heading: an arrow from the eye to the target, one unit ahead.
        const dx = targetX - eyeX;
        const dz = targetZ - eyeZ;
        const head = 4 * pixel;
        context.beginPath();
        context.moveTo(eyeX, eyeZ);
        context.lineTo(targetX, targetZ);
        context.moveTo(targetX - head * (dx + dz / 2), targetZ - head * (dz - dx / 2));
        context.lineTo(targetX, targetZ);
        context.lineTo(targetX - head * (dx - dz / 2), targetZ - head * (dz + dx / 2));
        context.strokeStyle = '#000';
        context.lineWidth = 2 * pixel;
        context.stroke();

        // The eye.
        context.beginPath();
        context.arc(eyeX, eyeZ, 3 * pixel, 0, 2 * Math.PI);
        context.fillStyle = '#d00';
        context.fill();
    },

    // The floor on the map's grey, and the pillars on nothing, `toView` taking
    // the floor's units to the layers' device pixels.
    $drawMapLayers: function (map, size, toView, pixel) {
        const half = map.halfWidth;
        const floor = map.floor;
        const pillars = map.pillars;
        if (floor.canvas.width !== size || floor.canvas.height !== size) {
            floor.canvas.width = floor.canvas.height = pillars.canvas.width = pillars.canvas.height = size;
        }
        floor.setTransform(1, 0, 0, 1, 0, 0);
        floor.fillStyle = '#999';
        floor.fillRect(0, 0, size, size);
        floor.setTransform(...toView);

        // The squares as the frame colours them: white where i + j is odd.
        floor.fillStyle = '#fff';
        floor.fillRect(-half, -half, 2 * half, 2 * half);
        floor.fillStyle = '#1ab399';
        for (let i = 0; i < map.squares; ++i) {
            for (let j = (i + 1) % 2; j < map.squares; j += 2) {
                floor.fillRect(i - half, j - half, 1, 1);
            }
        }

        // The pillars where the frame puts them, turned as it turns them; drawn
        // at least three pixels wide, so that they show.
        pillars.setTransform(1, 0, 0, 1, 0, 0);
        pillars.clearRect(0, 0, size, size);
        pillars.setTransform(...toView);
        const width = Math.max(0.1, 3 * pixel);
        pillars.fillStyle = '#ff0';
        pillars.strokeStyle = '#553';
        pillars.lineWidth = pixel;
        const poses = map.pillarPoses;
        for (let k = 0; k < poses.length; k += 3) {
            pillars.save();
            pillars.translate(poses[k], poses[k + 1]);
            pillars.rotate((-poses[k + 2] * Math.PI) / 180);
            pillars.fillRect(-width / 2, -width / 2, width, width);
            pillars.strokeRect(-width / 2, -width / 2, width, width);
            pillars.restore();
        }
    },
});
