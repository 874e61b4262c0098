// The page's side of the panel (panel.cpp): the rows of the program's table,
// made as the program starts, its numbers into their cells, and the map
// drawn from them. The numbers are written as the program gives them; the
// map only places what it is given. The page is written in a task of its own
// once the program's callback is over, so that the panel never holds up a
// frame; what comes in the meantime is written together, the latest of each.
mergeInto(LibraryManager.library, {
    $panel: {
        group: null,
        cells: {},
        mapWidth: 0,
        squares: 0,
        halfWidth: 0,
        pillars: [],
        texts: {},
        view: null,
        later: null,
        due: false,
    },

    // Each group a table of its own, before the latest input's, which the
    // page holds; its caption is the group's heading: its words, then the
    // program's name as code.
    addPanelGroup__deps: ['$panel'],
    addPanelGroup: function (words, code) {
        const name = document.createElement('code');
        name.textContent = UTF8ToString(code);
        panel.group = document.createElement('table');
        panel.group.createCaption().append(UTF8ToString(words), name);
        document.querySelector('[data-quantity="lastInput"]').closest('table').before(panel.group);
    },

    // A row headed by the quantity's name, with its cell to write it in.
    addPanelRow__deps: ['$panel'],
    addPanelRow: function (quantity) {
        const row = panel.group.insertRow();
        const name = document.createElement('th');
        name.scope = 'row';
        name.textContent = UTF8ToString(quantity);
        row.append(name);
        row.insertCell().dataset.quantity = name.textContent;
    },

    $panelCell__deps: ['$panel'],
    $panelCell: function (quantity) {
        if (!panel.cells[quantity]) {
            panel.cells[quantity] = document.querySelector(`[data-quantity="${quantity}"]`);
        }
        return panel.cells[quantity];
    },

    $writePanel__deps: ['$panelCell', '$drawView'],
    $writePanel: function () {
        panel.due = false;
        for (const quantity in panel.texts) {
            const cell = panelCell(quantity);
            cell.dataset.value = panel.texts[quantity][0];
            cell.textContent = panel.texts[quantity][1];
        }
        panel.texts = {};
        if (panel.view) {
            drawView.apply(null, panel.view);
            panel.view = null;
        }
    },

    $writePanelLater__deps: ['$panel', '$writePanel'],
    $writePanelLater: function () {
        if (panel.due) {
            return;
        }
        panel.due = true;
        if (!panel.later) {
            panel.later = new MessageChannel();
            panel.later.port1.onmessage = writePanel;
        }
        panel.later.port2.postMessage(null);
    },

    $showText__deps: ['$panel', '$writePanelLater'],
    $showText: function (quantity, value, text) {
        panel.texts[quantity] = [value, text];
        writePanelLater();
    },

    // Six significant figures, with a true minus sign.
    $readableNumber: function (value) {
        return String(Number(value.toPrecision(6))).replace('-', '\u2212');
    },

    // data-value holds the value exactly, as JavaScript writes a Number; the
    // text is for reading.
    showQuantity__deps: ['$showText', '$readableNumber'],
    showQuantity: function (quantity, value, unit, degrees) {
        showText(
            UTF8ToString(quantity),
            String(value),
            readableNumber(value) +
                UTF8ToString(unit) +
                (Number.isNaN(degrees) ? '' : ` (${readableNumber(degrees)}\u00b0)`),
        );
    },

    showLastInput__deps: ['$showText', '$readableNumber'],
    showLastInput: function (text, numbers, count) {
        const parts = UTF8ToString(text).split('\x1f');
        let words = parts[0];
        for (let i = 0; i < count; ++i) {
            words += readableNumber(HEAPF64[(numbers >> 3) + i]) + parts[i + 1];
        }
        showText('lastInput', words, words);
    },

    layOutMap__deps: ['$panel'],
    layOutMap: function (squares, halfWidth, pillars, count) {
        panel.squares = squares;
        panel.halfWidth = halfWidth;
        panel.pillars = Array.from(HEAPF32.subarray(pillars >> 2, (pillars >> 2) + 3 * count));
    },

    drawMap__deps: ['$panel', '$writePanelLater'],
    drawMap: function (eyeX, eyeZ, targetX, targetZ, heading, horizontalFieldOfView) {
        panel.view = [eyeX, eyeZ, targetX, targetZ, heading, horizontalFieldOfView];
        writePanelLater();
    },

    // Seen from above, +X to the right and +Z down: the floor with a margin of
    // one unit, which slides along when the eye walks off it so that the eye
    // stays a unit inside the border. Drawn in device pixels.
    $drawView__deps: ['$panel'],
    $drawView: function (eyeX, eyeZ, targetX, targetZ, heading, horizontalFieldOfView) {
        const map = document.getElementById('map');
        // The map's width is fixed by the page's style: read once, since a read
        // here, after the cells were written, would lay the page out at every step.
        panel.mapWidth = panel.mapWidth || map.clientWidth;
        const ratio = window.devicePixelRatio || 1;
        const size = Math.round(panel.mapWidth * ratio);
        if (map.width !== size || map.height !== size) {
            map.width = map.height = size;
        }
        const half = panel.halfWidth;
        const reach = half + 1;
        const follow = (at) => (at > half ? at - half : at < -half ? at + half : 0);
        const left = follow(eyeX) - reach;
        const top = follow(eyeZ) - reach;
        map.dataset.view = `${left} ${top} ${2 * reach}`;
        const scale = size / (2 * reach); // device pixels to the unit
        const pixel = ratio / scale; // a CSS pixel, in units
        // Drawn in software: on a GPU, the map's rotated squares, strokes and
        // paths are shaders of their own, whose compiling the first frames
        // (and, in Chromium, the page's start-up) would wait for.
        const context = map.getContext('2d', { willReadFrequently: true });
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.fillStyle = '#999';
        context.fillRect(0, 0, size, size);
        context.setTransform(scale, 0, 0, scale, -left * scale, -top * scale);

        // The squares as the frame colours them: white where i + j is odd.
        context.fillStyle = '#fff';
        context.fillRect(-half, -half, 2 * half, 2 * half);
        context.fillStyle = '#1ab399';
        for (let i = 0; i < panel.squares; ++i) {
            for (let j = (i + 1) % 2; j < panel.squares; j += 2) {
                context.fillRect(i - half, j - half, 1, 1);
            }
        }

        // The field of view, from the eye to the floor's edge.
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

        // The pillars where the frame puts them, turned as it turns them; drawn
        // at least three pixels wide, so that they show.
        const width = Math.max(0.1, 3 * pixel);
        context.fillStyle = '#ff0';
        context.strokeStyle = '#553';
        context.lineWidth = pixel;
        for (let k = 0; k < panel.pillars.length; k += 3) {
            context.save();
            context.translate(panel.pillars[k], panel.pillars[k + 1]);
            context.rotate((-panel.pillars[k + 2] * Math.PI) / 180);
            context.fillRect(-width / 2, -width / 2, width, width);
            context.strokeRect(-width / 2, -width / 2, width, width);
            context.restore();
        }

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
});
