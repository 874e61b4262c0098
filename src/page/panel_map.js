// The panel's map (panel.cpp): the floor, the pillars and the view of the
// latest frame seen from above, drawn from what it is given, with the
// panel's numbers (panel_numbers.js), only while the panel is open and only
// when what it shows moved.
mergeInto(LibraryManager.library, {
    $panelMap: {},
    // The map's canvas and context, and two layers of its own size that only
    // a new view, pixel ratio or size draws again: the floor, and the pillars
    // that stand over the field of view. Unfolding the panel draws what is
    // current, with its numbers.
    layOutMap__deps: ['$panelMap'],
    layOutMap: function (squares, halfWidth, pillars, count) {
        const canvas = document.getElementById('map');
        // Drawn in software, the map and its layers alike: on a GPU, their
        // rotated squares, strokes and paths are shaders of their own, whose
        // compiling the first frames (and, in Chromium, the page's start-up)
        // would wait for.
        const software = { willReadFrequently: true };
        Object.assign(panelMap, {
            canvas: canvas,
            context: canvas.getContext('2d', software),
            details: document.getElementById('panel'),
            floor: document.createElement('canvas').getContext('2d', software),
            pillars: document.createElement('canvas').getContext('2d', software),
            squares: squares,
            halfWidth: halfWidth,
            pillarPoses: Array.from(HEAPF32.subarray(pillars >> 2, (pillars >> 2) + 3 * count)),
            cssWidth: 0,
            view: new Float64Array(6), // the latest frame's
            drawn: new Float64Array(6), // what the map shows
            layers: '', // the size, pixel ratio and place the layers were drawn for
            viewKnown: false, // whether a frame has given the map its view
        });
    },

    // The latest frame's eye x and z, target x and z, heading and horizontal
    // field of view, at `view` in the program's memory.
    $showMapView__deps: ['$panelMap'],
    $showMapView: function (view) {
        panelMap.view.set(HEAPF64.subarray(view >> 3, (view >> 3) + 6));
        panelMap.viewKnown = true;
    },

    // Seen from above, +X to the right and +Z down: the floor with a margin of
    // one unit, which slides along when the eye walks off it so that the eye
    // stays a unit inside the border. Drawn in device pixels.
    $drawMapIfMoved__deps: ['$panelMap', '$drawMapLayers'],
    $drawMapIfMoved: function () {
        const map = panelMap;
        if (!map.viewKnown || !map.details.open) {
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
