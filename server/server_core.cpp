// server core
