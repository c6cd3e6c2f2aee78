// Node only: the HTTP server the fetch test talks to, on 127.0.0.1 and a free port
// (Module.fixturePort), started before main(). Node's fetch is hidden while the WASM
// loads (the loader would fetch the file by URL) and handed back for the back-end.
var nodeFetch = globalThis.fetch;
globalThis.fetch = undefined;
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  globalThis.fetch = nodeFetch;
  var http = require('http');
  var routes = {
    '/ok': function (req, res) {
      res.writeHead(200, { 'Content-Type': 'text/plain', 'X-Snout-Test': ' Value ' });
      res.end('hello');
    },
    '/missing': function (req, res) {
      res.writeHead(404);
      res.end('gone');
    },
    '/declared-big': function (req, res) {
      res.writeHead(200, { 'Content-Length': 2000 });
      res.end(Buffer.alloc(2000, 97));
    },
    '/streamed-big': function (req, res) {
      // No length up front: only counting the body finds it too large.
      res.writeHead(200);
      var sent = 0;
      (function more() {
        if (sent >= 4000 || res.destroyed) return res.end();
        res.write(Buffer.alloc(500, 98));
        sent += 500;
        setTimeout(more, 5);
      })();
    },
    '/slow': function (req, res) {
      var timer = setTimeout(function () {
        res.writeHead(200);
        res.end('late');
      }, 5000);
      req.on('close', function () { clearTimeout(timer); });
    },
    '/redirect': function (req, res) {
      res.writeHead(302, { Location: '/ok' });
      res.end();
    },
    '/headers': function (req, res) {
      res.writeHead(200);
      res.end(String(req.headers['x-asked'] || '') + '|' + String(req.headers.cookie || ''));
    },
  };
  var server = http.createServer(function (req, res) {
    var route = routes[req.url];
    if (route) route(req, res);
    else {
      res.writeHead(500);
      res.end('no route ' + req.url);
    }
  });
  Module.fixtureServer = server;
  addRunDependency('fixture-server');
  server.listen(0, '127.0.0.1', function () {
    Module.fixturePort = server.address().port;
    removeRunDependency('fixture-server');
  });
});
